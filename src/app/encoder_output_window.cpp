/*
 * Shows one job's encoder output as plain text that can be selected but not edited. The window is
 * built once with an empty text field, and each ShowLines call replaces title and text and brings
 * the window forward, so one window can serve job after job.
 */
#include "app/encoder_output_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

EncoderOutputWindow::EncoderOutputWindow(QWidget* parent) : QDialog(parent), text_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormEncoderOutput"));
    resize(640, 400);
    text_->setObjectName(QStringLiteral("EncoderOutputText"));
    text_->setReadOnly(true);
    // Comes after setReadOnly, which sets these flags itself; the keyboard flag lets text be
    // selected without a mouse.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Long lines scroll sideways, and with the fixed-width font columns stay aligned.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setAccessibleName(QCoreApplication::translate("EncoderOutputWindow", "Encoder output"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(QCoreApplication::translate("EncoderOutputWindow", "Copy All"),
                                           QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyAllButton"));
    // Copies the whole text whatever is selected, including the notice shown for an empty list.
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text_->toPlainText()); });
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

void EncoderOutputWindow::ShowLines(const QString& source, const QStringList& lines)
{
    setWindowTitle(QCoreApplication::translate("EncoderOutputWindow", "Encoder Output - %1").arg(source));
    text_->setPlainText(lines.isEmpty()
                            ? QCoreApplication::translate("EncoderOutputWindow",
                                                          "The encoder has not run for this job in the last batch.")
                            : lines.join(QLatin1Char('\n')));
    show();
    // A window already open behind others is brought to the front.
    raise();
    activateWindow();
}

QString EncoderOutputWindow::Text() const { return text_->toPlainText(); }

}  // namespace app
