#pragma once
// The controls that only the conversion touches, over Qt widgets and the window's timer.

#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <functional>

#include "core/controls.h"
#include "core/conversion_controls.h"

namespace app {

class BarControl : public core::ProgressBar {
public:
    explicit BarControl(QProgressBar* bar) : bar_(bar) {}
    int Position() const override { return bar_->value(); }
    void SetPosition(int position) override { bar_->setValue(std::clamp(position, 0, 100)); }

private:
    QPointer<QProgressBar> bar_;
};

// A timer as something to switch on and off. Switching on a running timer leaves its rhythm alone.
class TimerSwitch : public core::Enableable {
public:
    explicit TimerSwitch(QTimer* timer) : timer_(timer) {}
    bool Enabled() const override { return timer_->isActive(); }
    void SetEnabled(bool enabled) override;

private:
    QPointer<QTimer> timer_;
};

// Whether right-clicking a widget opens its popup menu.
class PopupSwitch : public core::Enableable {
public:
    explicit PopupSwitch(QWidget* widget) : widget_(widget) {}
    bool Enabled() const override { return widget_->contextMenuPolicy() == Qt::CustomContextMenu; }
    void SetEnabled(bool enabled) override
    {
        widget_->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::PreventContextMenu);
    }

private:
    QPointer<QWidget> widget_;
};

// A text field over functions, for texts the window shows in places of its own (status panels).
class FunctionTextField : public core::TextField {
public:
    FunctionTextField(std::function<std::string()> get, std::function<void(const std::string&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    std::string Text() const override { return get_(); }
    void SetText(const std::string& text) override { set_(text); }

private:
    std::function<std::string()> get_;
    std::function<void(const std::string&)> set_;
};

// Asks through whatever prompt the window uses at the moment of asking.
class ForwardingPrompt : public core::Prompt {
public:
    explicit ForwardingPrompt(std::function<core::Prompt&()> current) : current_(std::move(current)) {}
    core::PromptAnswer Ask(const std::string& text, const std::string& caption, core::PromptButtons buttons,
                           core::PromptIcon icon) override
    {
        return current_().Ask(text, caption, buttons, icon);
    }

private:
    std::function<core::Prompt&()> current_;
};

}  // namespace app
