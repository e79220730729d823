#pragma once
// The core's control interfaces over real Qt widgets.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include "core/controls.h"

namespace app {

class WidgetSwitch : public core::Enableable {
public:
    explicit WidgetSwitch(QWidget* widget) : widget_(widget) {}
    bool Enabled() const override { return widget_->isEnabled(); }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }

private:
    QPointer<QWidget> widget_;
};

class ActionSwitch : public core::Enableable {
public:
    explicit ActionSwitch(QAction* action) : action_(action) {}
    bool Enabled() const override { return action_->isEnabled(); }
    void SetEnabled(bool enabled) override { action_->setEnabled(enabled); }

private:
    QPointer<QAction> action_;
};

// A fixed drop-down list. Its change handler belongs on QComboBox::activated, which only the user's
// choice emits, so selecting from code here never runs it.
class ComboSelector : public core::Selector {
public:
    explicit ComboSelector(QComboBox* combo) : combo_(combo) {}
    bool Enabled() const override { return combo_->isEnabled(); }
    void SetEnabled(bool enabled) override { combo_->setEnabled(enabled); }
    void Clear() override { combo_->clear(); }
    void Add(const std::string& item) override { combo_->addItem(QString::fromStdString(item)); }
    int Count() const override { return combo_->count(); }
    int ItemIndex() const override { return combo_->currentIndex(); }
    void SetItemIndex(int index) override
    {
        combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
    }
    std::string Text() const override
    {
        return combo_->currentIndex() < 0 ? std::string() : combo_->currentText().toStdString();
    }
    std::string ItemText(int index) const override { return combo_->itemText(index).toStdString(); }
    int DropDownCount() const override { return combo_->maxVisibleItems(); }
    void SetDropDownCount(int rows) override { combo_->setMaxVisibleItems(rows); }

private:
    QPointer<QComboBox> combo_;
};

// Moving the slider from code emits its change signal as a user's move does, so the window's change
// handler runs for both.
class SliderTrackBar : public core::TrackBar {
public:
    explicit SliderTrackBar(QSlider* slider) : slider_(slider) {}
    bool Enabled() const override { return slider_->isEnabled(); }
    void SetEnabled(bool enabled) override { slider_->setEnabled(enabled); }
    int Position() const override { return slider_->value(); }
    void SetPosition(int position) override { slider_->setValue(position); }

private:
    QPointer<QSlider> slider_;
};

class CheckBoxCheck : public core::Check {
public:
    explicit CheckBoxCheck(QCheckBox* box) : box_(box) {}
    bool Enabled() const override { return box_->isEnabled(); }
    void SetEnabled(bool enabled) override { box_->setEnabled(enabled); }
    bool Checked() const override { return box_->isChecked(); }
    void SetChecked(bool checked) override { box_->setChecked(checked); }

private:
    QPointer<QCheckBox> box_;
};

// A folder's path in a line edit. The edit shows the path's readable form and keeps its bytes, on
// the widget, for as long as it shows that form; a text the user changed is taken as typed.
class PathLineEdit : public core::TextField {
public:
    explicit PathLineEdit(QLineEdit* edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& path) override;

private:
    QPointer<QLineEdit> edit_;
};

// Message boxes on screen.
class MessageBoxPrompt : public core::Prompt {
public:
    explicit MessageBoxPrompt(QWidget* parent) : parent_(parent) {}
    core::PromptAnswer Ask(const std::string& text, const std::string& caption, core::PromptButtons buttons,
                           core::PromptIcon icon) override;

private:
    QPointer<QWidget> parent_;
};

// The open and folder dialogs on screen.
class QtFileDialogs : public core::FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::vector<std::string> OpenFiles(const std::string& filter) override;
    std::optional<std::string> BrowseForFolder(const std::string& headline) override;

private:
    QPointer<QWidget> parent_;
};

// A filter of description and pattern pairs ("Media (*.rm)|*.rm;*.ram|") in the toolkit's form:
// entries "Media (*.rm) (*.rm *.ram)" joined by ";;", the description in the user's language.
// Every entry is kept. The dialog shows the description alone when opened with OpenDialogOptions.
QString ToolkitFileFilter(const std::string& filter);

// The toolkit reads each entry's patterns from its last brackets; these options hide those, so an
// entry shows exactly its description ("All Supported Files (*.rm;*.rmvb;*.ram)", once).
inline constexpr QFileDialog::Options OpenDialogOptions = QFileDialog::HideNameFilterDetails;

}  // namespace app
