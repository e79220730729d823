/*
 * Shows a picture with words beside it, in two states: ShowTaking hides the picture and says that
 * one is being taken, ShowOutcome puts in the result and fits the window to it. Both end in Bring,
 * so the window comes forward each time. No outcome is stored: Words and Picture read back what
 * the two labels hold.
 */
#include "app/preview_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include "app/translations.h"

namespace app {

namespace {

// The largest picture the window shows; a larger one is shown smaller, at its shape.
constexpr int MostShownWidth = 960;
constexpr int MostShownHeight = 720;
constexpr int WordsWidth = 280;

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent), picture_(new QLabel(this)), words_(new QLabel(this))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    picture_->setObjectName(QStringLiteral("PreviewPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(QCoreApplication::translate("PreviewWindow", "Preview picture"));
    words_->setObjectName(QStringLiteral("PreviewWords"));
    words_->setWordWrap(true);
    words_->setMinimumWidth(WordsWidth);
    words_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    words_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, hence this signal. Closing a dialog emits finished(),
    // on which PreviewPresenter ends a run still going.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* beside = new QHBoxLayout;
    beside->addWidget(picture_);
    beside->addWidget(words_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(beside);
    layout->addWidget(buttons);
}

void PreviewWindow::ShowTaking(const QString& source)
{
    setWindowTitle(QCoreApplication::translate("PreviewWindow", "Preview - %1").arg(source));
    // Otherwise the previous source's picture would stand under the new title.
    picture_->clear();
    picture_->hide();
    words_->setText(QCoreApplication::translate("PreviewWindow", "Taking a picture…"));
    Bring();
}

void PreviewWindow::ShowOutcome(const core::PreviewOutcome& outcome, const QString& picturePath)
{
    QStringList lines;
    for (const core::TextWithFigures& line : core::PreviewWords(outcome)) lines << ShownText(line);
    words_->setText(lines.join(QLatin1Char('\n')));
    // Any other kind gives an empty path and so a null pixmap. A picture file that cannot be read
    // ends the same way: the words stand alone.
    const QPixmap read(outcome.kind == core::PreviewOutcome::Kind::Picture ? picturePath : QString());
    if (read.isNull()) {
        picture_->clear();
        picture_->hide();
    } else {
        const auto [width, height] = core::ShownPictureSize(outcome.picture, MostShownWidth, MostShownHeight);
        // Width and height were worked out from outcome.picture, so they are taken as they are and
        // not fitted to the file's own shape.
        picture_->setPixmap(read.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        picture_->show();
    }
    // The new size has to be in place before KeepOnScreen measures the window.
    adjustSize();
    KeepOnScreen();
    Bring();
}

QString PreviewWindow::Words() const { return words_->text(); }

QPixmap PreviewWindow::Picture() const { return picture_->pixmap(); }

void PreviewWindow::KeepOnScreen()
{
    // The window grows from the small size it had while the picture was taken: without a move its
    // new right and lower part can lie beyond the screen's edge, words and all.
    const QRect room = screen()->availableGeometry();
    // The frame counts the title bar and borders, and move() places a window by its frame too.
    QRect frame = frameGeometry();
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    // Left and top come last, so they win when the window is larger than the room: 1400 wide on a
    // screen from 0 to 1279, the step for the right edge puts the left at -120, and this one
    // brings it back to 0.
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    if (frame.top() < room.top()) frame.moveTop(room.top());
    move(frame.topLeft());
}

void PreviewWindow::Bring()
{
    show();
    raise();
    activateWindow();
}

}  // namespace app
