#pragma once
// A read-only window with the encoder's captured output of one job, to read and to copy from.

#include <QDialog>

class QPlainTextEdit;

namespace app {

class EncoderOutputWindow : public QDialog {
    Q_OBJECT

public:
    explicit EncoderOutputWindow(QWidget* parent);
    // Shows the lines of the job of that source; an empty list says there is nothing to show.
    void ShowLines(const QString& source, const QStringList& lines);
    QString Text() const;

private:
    QPlainTextEdit* text_;
};

}  // namespace app
