#include "app/qt_conversion_controls.h"

#include "core/encoder_output.h"

namespace app {

void MemoLineBuffer::SetText(const std::string& text)
{
    text_ = text;
    memo_->setPlainText(QString::fromStdString(text));
}

std::vector<std::string> MemoLineBuffer::Lines() const { return core::SplitAtCrLf(text_); }

void TimerSwitch::SetEnabled(bool enabled)
{
    if (!enabled)
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start();
}

}  // namespace app
