#pragma once
// The control that only the conversion touches: the progress bar. Windows implement it over a widget;
// tests and the console program over plain data.

namespace core {

// A bar from 0 to 100; a position outside that range is kept within it.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
};

}  // namespace core
