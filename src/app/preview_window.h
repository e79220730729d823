#pragma once
// The preview window: one picture of a job's source as its conversion will frame it, and the output
// size in words beside it, or why there is no picture.

#include <QDialog>
#include <QString>

#include "core/preview.h"

class QLabel;

namespace app {

class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* parent);

    // While the encoder takes the picture of that source.
    void ShowTaking(const QString& source);
    // The picture (read from picturePath) and its words, or the words alone.
    void ShowOutcome(const core::PreviewOutcome& outcome, const QString& picturePath);

    QString Words() const;
    // The picture as shown; null when there is none.
    QPixmap Picture() const;

private:
    void KeepOnScreen();
    void Bring();

    QLabel* picture_;
    QLabel* words_;
};

}  // namespace app
