#pragma once
// The small window that names the file under analysis and offers to cancel.

#include <string>

namespace intake {

class AnalysisSplash {
public:
    virtual ~AnalysisSplash() = default;
    virtual void ShowOnTop() = 0;                                // not modal
    virtual void ShowFileName(const std::string& fileName) = 0;  // the panel under the text
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
};

}  // namespace intake
