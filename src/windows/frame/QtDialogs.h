/*
 * Declares the Qt side of the Dialogs interface; its one piece of state is the widget the dialogs
 * appear over, read each time a dialog is opened.
 */
#pragma once

#include "common/Dialogs.h"

class QWidget;

namespace orma {

// The real dialogs, shown over the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    // Lets the object be made before the main window exists; dialogs opened afterwards use the new
    // parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& title, const QString& text, Icon icon) override;
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    Answer choose(const QString& title, const QString& text, Icon icon, const QString& yes,
                  const QString& no, const QString& cancel) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<int> askNumber(const QString& title, const QString& label, int value, int minimum,
                                 int maximum) override;
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text,
                                   int maxLength) override;
    std::optional<QStringList> askForm(const QString& title, const QStringList& labels,
                                       const QStringList& values) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                     bool confirmOverwrite) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;

private:
    // Not owned. Null gives dialogs without a parent; a widget set here must outlive its use or be
    // replaced before it is destroyed.
    QWidget* parent_;
};

} // namespace orma
