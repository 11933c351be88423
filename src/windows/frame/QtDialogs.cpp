/*
 * Answers the Dialogs interface with Qt's modal boxes, each shown over parent_ and run to its end
 * before the method returns. Boxes and forms built here live on the stack, so their child widgets
 * go with them. Giving up shows in the return value: Answer::Cancel from choose(), an empty string
 * from the file and folder pickers, nullopt from the number, text and form questions. Callers must
 * tell nullopt from an empty text, which is a valid entry.
 */
#include "windows/frame/QtDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace orma {

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    // QMessageBox has no separate exclamation icon, so both show the warning one.
    case Dialogs::Icon::Warning:
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtDialogs::message(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent_);
    box.exec();
}

// Asks with the caller's own button words. An empty `no` leaves that button out, and the question
// then has two answers.
Dialogs::Answer QtDialogs::choose(const QString& title, const QString& text, Icon icon,
                                  const QString& yes, const QString& no, const QString& cancel) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, parent_);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton =
        no.isEmpty() ? nullptr : box.addButton(no, QMessageBox::DestructiveRole);
    QPushButton* cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(yesButton);
    // Escape and closing the box count as clicking this button, which leads to Answer::Cancel
    // below.
    box.setEscapeButton(cancelButton);
    box.exec();
    // For buttons with their own words exec() gives no standard button value, so the clicked
    // button itself is compared.
    if (box.clickedButton() == yesButton)
        return Answer::Yes;
    if (noButton && box.clickedButton() == noButton)
        return Answer::No;
    return Answer::Cancel;
}

Dialogs::Answer QtDialogs::ask(const QString& title, const QString& text, Icon icon,
                               Buttons buttons) {
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        qb = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        qb = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        qb = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(toQt(icon), title, text, qb, parent_);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Takes Cancel and whatever else exec() may return, so an unexpected value is not read as
    // consent.
    default:
        return Answer::Cancel;
    }
}

QString QtDialogs::openFile(const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, folder, filter);
}

QString QtDialogs::saveFile(const QString& caption, const QString& folder, const QString& filter,
                            bool confirmOverwrite) {
    QFileDialog::Options options;
    // For callers that settle the overwrite question themselves; otherwise the file dialog asks
    // before it returns an existing name.
    if (!confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(parent_, caption, folder, filter, nullptr, options);
}

QString QtDialogs::chooseFolder(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent_, caption, folder);
}

std::optional<int> QtDialogs::askNumber(const QString& title, const QString& label, int value,
                                        int minimum, int maximum) {
    // The number alone cannot show a cancel, since it would look like a confirmed one.
    bool ok = false;
    const int n = QInputDialog::getInt(parent_, title, label, value, minimum, maximum, 1, &ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& label,
                                          const QString& text, int maxLength) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    // The line edit exists once the mode is set; the limit shows while typing, not afterwards.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QStringList> QtDialogs::askForm(const QString& title, const QStringList& labels,
                                              const QStringList& values) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    QList<QLineEdit*> edits;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // value(i) gives an empty text when there are fewer values than labels, where values[i]
        // would be out of range.
        auto* edit = new QLineEdit(values.value(i), &dialog);
        // Wide enough for an address without making the form wider than a small screen.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        form->addRow(labels[i], edit);
        edits << edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // A plain QDialog does not react to the button box by itself; without these two connections
    // neither button would close the form.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList result;
    // One text per label, in the order of the labels, so callers can read the answers by index.
    for (QLineEdit* edit : edits)
        result << edit->text();
    return result;
}

} // namespace orma
