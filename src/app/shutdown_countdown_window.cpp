/*
 * Shows a non-modal warning that stays on top, with a running number and one button that calls off
 * the power-off. The counting is done by the main window's Countdown(); this window displays the
 * numbers given to ShowCount and refuses to close while that countdown is pending.
 */
#include "app/shutdown_countdown_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/form1.h"
#include "app/power_off_countdown.h"
#include <QCoreApplication>

namespace app {

namespace {
QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

TForm3::TForm3(TForm1* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QCoreApplication::translate("TForm3", "Warning"));
    setFont(mainWindow->font());
    setModal(false);

    auto* headline = BoldLabel(QCoreApplication::translate("TForm3", "Your PC will be turned off in 30 seconds"), this);
    headline->setObjectName(QStringLiteral("Label1"));
    label2_ = BoldLabel(QString(), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    QFont countFont = label2_->font();
    // Doubles the size the label already has, so 9 points become 18, and keeps the bold set by
    // BoldLabel.
    countFont.setPointSizeF(countFont.pointSizeF() * 2);
    label2_->setFont(countFont);
    QPalette red = label2_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label2_->setPalette(red);
    // Needs label2_ to exist already; the window shows 1 until another number is given.
    ShowCount(1);
    speedButton1_ = new QPushButton(QCoreApplication::translate("TForm3", "Do Not Turn Off"), this);
    speedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    speedButton1_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(headline);
    layout->addWidget(label2_);
    layout->addWidget(speedButton1_, 0, Qt::AlignHCenter);
    // Ties the window's size to its content, so a longer translation widens it and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(speedButton1_, &QPushButton::clicked, this, &TForm3::SpeedButton1Click);
}

void TForm3::ShowCount(int seconds)
{
    label2_->setText(QString::number(seconds));
    // The name carries the number: a change of name is what screen readers read out (the label's
    // own text is not announced once it has a name).
    label2_->setAccessibleName(QCoreApplication::translate("TForm3", "Seconds counted: %1").arg(seconds));
}

void TForm3::SpeedButton1Click()
{
    // Cancelling has to come first: close() asks FormCloseQuery, which refuses as long as the
    // countdown is pending.
    mainWindow_->Countdown().Cancel();
    close();
}

// The one rule behind both ways out, closeEvent and reject, so they cannot disagree.
bool TForm3::FormCloseQuery() const { return !mainWindow_->Countdown().Pending(); }

void TForm3::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        // An ignored close event leaves the window open, whether the user or a call to close()
        // asked for it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm3::reject()
{
    // Escape closes a dialog without a close event; while counting it must not hide the warning either.
    if (FormCloseQuery()) QDialog::reject();
}

}  // namespace app
