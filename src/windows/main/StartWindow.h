#pragma once

#include "base/LanguageTexts.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace orma {

// The start window: the program's pictures, its requirements and folders, and the choice of
// language. A click on a language, or Enter or Space on it, closes it with `languageChosen`;
// any other key closes it alone, which ends the program because no other window is open yet.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int LanguageCount = 5;

    // `texts`: the language the window speaks before one is chosen (the requirements it lists).
    StartWindow(const QString& programFolder, const QString& dataFolder,
                const TextTableData& texts = builtinGermanTexts(), QWidget* parent = nullptr);

    QPushButton* cmdSprache(int index) const { return cmdSprache_[index]; }
    QListWidget* List1() const { return List1_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblWindows() const { return lblWindows_; }
    QLabel* lblBildschirm() const { return lblBildschirm_; }
    QLabel* lblUSB() const { return lblUSB_; }
    QLabel* lblBuild() const { return lblBuild_; }

signals:
    // Emitted before the window closes, so the receiver can open the main window first and the
    // program does not end on the way.
    void languageChosen(int index);

public slots:
    void cmdSprache_Click(int index);
    void lblUSB_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createPictures();
    void createLabels(const TextTableData& texts);
    void createList(const QString& programFolder, const QString& dataFolder);
    void createLanguageButtons();
    void watchKeysOfChildren();
    void choose(int index);
    int languageButtonIndex(const QObject* watched) const;

    QPushButton* cmdSprache_[LanguageCount] = {};
    QListWidget* List1_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblWindows_ = nullptr;
    QLabel* lblBildschirm_ = nullptr;
    QLabel* lblUSB_ = nullptr;
    QLabel* lblBuild_ = nullptr;
};

} // namespace orma
