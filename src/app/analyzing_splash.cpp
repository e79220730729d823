/*
 * Shows progress while files are added and leaves each decision about stopping to two handlers
 * given from outside. The caller sets them with SetHandlers, brings the window up with ShowOnTop
 * and then updates its texts with the other Show methods. Cancel runs the first handler and does
 * not close the window itself; the close box and reject() ask the second whether closing is
 * allowed.
 */
#include "app/analyzing_splash.h"

#include "app/path_text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace app {

namespace {
constexpr int PanelWidth = 300;
}

TFormAnalyzingSplash::TFormAnalyzingSplash(QWidget* mainWindow)
    : CaptionedWindow(mainWindow, "FormAnalyzingSplash", QT_TRANSLATE_NOOP("Windows", "Analyzing Video Files")),
      label1_(
          new QLabel(QCoreApplication::translate("TFormAnalyzingSplash", "Analyzing File.......Please Wait."), this)),
      panel1_(new QLabel(this)), count_(new QLabel(this)),
      button2_(new QPushButton(QCoreApplication::translate("TFormAnalyzingSplash", "Cancel"), this))
{
    // A dialog frame: a title and a close box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The main window stays usable while this one is open.
    setModal(false);

    label1_->setObjectName(QStringLiteral("Label1"));
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1_->setAlignment(Qt::AlignCenter);
    panel1_->setFixedWidth(PanelWidth);
    // Keeps a line's height plus 12 pixels even when the panel is empty, so the window does not
    // jump as names come and go.
    panel1_->setMinimumHeight(panel1_->fontMetrics().height() + 12);
    QFont bold = panel1_->font();
    bold.setBold(true);
    panel1_->setFont(bold);
    count_->setObjectName(QStringLiteral("LabelCount"));
    count_->setAlignment(Qt::AlignCenter);
    button2_->setObjectName(QStringLiteral("Button2"));
    // The handler is looked up at the click, so it may be set or replaced after construction;
    // while none is set, Cancel does nothing.
    connect(button2_, &QPushButton::clicked, this, [this] {
        if (button2Click_) button2Click_();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(panel1_);
    layout->addWidget(count_);
    layout->addWidget(button2_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Replaces both handlers at once. An empty formCloseQuery lets the window close freely.
void TFormAnalyzingSplash::SetHandlers(std::function<void()> button2Click, std::function<bool()> formCloseQuery)
{
    button2Click_ = std::move(button2Click);
    formCloseQuery_ = std::move(formCloseQuery);
}

void TFormAnalyzingSplash::ShowOnTop()
{
    // Changing a window flag hides a visible window, so show() has to come after it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
}

void TFormAnalyzingSplash::ShowFileName(const std::string& fileName)
{
    // A long name is shortened in its middle to fit the panel; the whole name stays in the hint.
    const QString name = ShownPath(fileName);
    // The frame takes its width on both sides and 8 pixels stay spare: a frame 1 pixel wide leaves
    // 300 - 2 - 8 = 290.
    const int room = PanelWidth - 2 * panel1_->frameWidth() - 8;
    panel1_->setText(panel1_->fontMetrics().elidedText(name, Qt::ElideMiddle, room));
    panel1_->setToolTip(name);
}

void TFormAnalyzingSplash::ShowCount(std::size_t number, std::size_t total)
{
    // Numbers follow the user's locale: 3 and 1200 read "Adding file 3 of 1,200" in US English.
    count_->setText(QCoreApplication::translate("TFormAnalyzingSplash", "Adding file %1 of %2")
                        .arg(QLocale().toString(static_cast<qulonglong>(number)),
                             QLocale().toString(static_cast<qulonglong>(total))));
}

void TFormAnalyzingSplash::ShowSearching()
{
    panel1_->clear();
    // The hint goes with the name, or it would still show the previous file.
    panel1_->setToolTip(QString());
    count_->setText(QCoreApplication::translate("TFormAnalyzingSplash", "Looking for RealMedia files..."));
}

void TFormAnalyzingSplash::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        // An ignored close event keeps the window open.
        event->ignore();
        return;
    }
    CaptionedWindow::closeEvent(event);
}

void TFormAnalyzingSplash::reject()
{
    if (FormCloseQuery()) CaptionedWindow::reject();
}

}  // namespace app
