/*
 * Builds a small fixed-size dialog whose links and OK button all end in its own slots. A click or
 * key press on a LinkLabel emits Clicked, which the constructor ties to Label2Click or
 * Label3Click, and these pass an address to the main window's Actions(). The main window is the Qt
 * parent, the source of the font and the opener of links, so it must not be null. The picture
 * stays empty until showEvent fills it.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/form1.h"
#include "app/web_addresses.h"
#include <QCoreApplication>

namespace app {

namespace {
constexpr int IconSize = 48;

// The parent owns the line, so callers only place it in a layout.
QFrame* LoweredLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Left to guess, QLabel would render text that looks like markup as rich text.
    setTextFormat(Qt::PlainText);
    // font() and palette() give copies, so each change takes effect only when it is set back.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);  // reachable from the keyboard, opened with Enter or Space
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press on the label also brings its release here when the pointer has moved off, so the
    // position is checked: dragging away before letting go opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit Clicked();
        // The key stops here. Passed on, Enter would reach the dialog as well and press its
        // default OK button.
        return;
    }
    QLabel::keyPressEvent(event);
}

TFormAbout::TFormAbout(TForm1* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QCoreApplication::translate("TFormAbout", "About"));
    setFont(mainWindow->font());

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(IconSize, IconSize);
    auto* label1 = new QLabel(
        QCoreApplication::translate("TFormAbout", "Reelvane (Version %1)").arg(QStringLiteral(REELVANE_VERSION)), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    auto* label2 =
        new LinkLabel(QCoreApplication::translate("TFormAbout", "Visit Tovanti Website  for More Softwares "), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label3 = new LinkLabel(QCoreApplication::translate("TFormAbout", "Contact Support Department"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* ok = new QPushButton(QCoreApplication::translate("TFormAbout", "OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setDefault(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(image1_);
    heading->addSpacing(12);
    heading->addWidget(label1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(heading);
    layout->addWidget(LoweredLine(this));
    layout->addWidget(label2);
    layout->addWidget(label3);
    layout->addWidget(LoweredLine(this));
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The dialog keeps to the size its contents need, so a longer translation widens it and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(label2, &LinkLabel::Clicked, this, &TFormAbout::Label2Click);
    connect(label3, &LinkLabel::Clicked, this, &TFormAbout::Label3Click);
    connect(ok, &QPushButton::clicked, this, &TFormAbout::SpeedButton1Click);
}

void TFormAbout::showEvent(QShowEvent* event)
{
    // The program's icon may be set after this box is created, so it is picked up on showing.
    QIcon icon = QApplication::windowIcon();
    // Without a program icon the style's play symbol stands in, so the space is not left blank.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MediaPlay);
    image1_->setPixmap(icon.pixmap(IconSize, IconSize));
    QDialog::showEvent(event);
}

void TFormAbout::Label2Click() { mainWindow_->Actions().OpenLink(QUrl(QString::fromUtf8(WebSiteAddress))); }

void TFormAbout::Label3Click()
{
    mainWindow_->Actions().OpenLink(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(SupportMailAddress)));
}

// Accepting hides the box but does not delete it, so the same object can be shown again.
void TFormAbout::SpeedButton1Click() { accept(); }

}  // namespace app
