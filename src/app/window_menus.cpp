#include "app/window_menus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/form1.h"
#include "app/ui_form1.h"

namespace app {

namespace {
constexpr int StatusPanelWidths[WindowMenus::PanelCount] = {150, 200, 50};
}

WindowMenus::WindowMenus(TForm1& form, Ui::TForm1& ui)
    : QObject(&form), ui_(ui), clearAllButton_(ui.ClearAllButton), removeButton_(ui.RemoveButton),
      addFiles1_(ui.AddFiles1), convert1_(ui.Convert1), exit1_(ui.Exit1), openHelpFile1_(ui.OpenHelpFile1),
      visitOurWebsite1_(ui.VisitOurWebsite1), about1_(ui.About1), setGeneralOptions1_(ui.SetGeneralOptions1)
{
    lockable_.clearAllButton = &clearAllButton_;
    lockable_.removeButton = &removeButton_;
    lockable_.menuAddFiles = &addFiles1_;
    lockable_.menuConvert = &convert1_;
    lockable_.menuExit = &exit1_;
    lockable_.menuOpenHelpFile = &openHelpFile1_;
    lockable_.menuVisitWebsite = &visitOurWebsite1_;
    lockable_.menuAbout = &about1_;
    lockable_.menuSetAdditionalOptions = &setGeneralOptions1_;
    BuildPopupMenu(form);
    BuildStatusBar();
}

void WindowMenus::BuildPopupMenu(TForm1& form)
{
    popupListView1_ = new QMenu(&form);
    popupListView1_->setObjectName("PopupListView1");
    auto add = [this, &form](const char* name, const char* text, void (TForm1::*handler)()) {
        QAction* action = popupListView1_->addAction(QCoreApplication::translate("JobList", text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, &form, handler);
    };
    add("CheckAllItems1", QT_TRANSLATE_NOOP("JobList", "Check All Items"), &TForm1::CheckAllItems1Click);
    add("UncheckAllItems1", QT_TRANSLATE_NOOP("JobList", "Uncheck All Items"), &TForm1::UncheckAllItems1Click);
    popupListView1_->addSeparator();
    add("DeleteSelectedItem1", QT_TRANSLATE_NOOP("JobList", "Remove Selected Item"), &TForm1::DeleteSelectedItem1Click);
    add("ClearAllItems1", QT_TRANSLATE_NOOP("JobList", "Clear All Items"), &TForm1::ClearAllItems1Click);
}

void WindowMenus::PopUpAt(const QPoint& at) { popupListView1_->popup(ui_.ListView1->viewport()->mapToGlobal(at)); }

void WindowMenus::BuildStatusBar()
{
    for (int panel = 0; panel < PanelCount; ++panel) {
        auto* label = new QLabel(ui_.StatusBar1->window());
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        // At least as wide as it always was, and wider for a text that needs it (the jobs skipped).
        label->setMinimumWidth(StatusPanelWidths[panel]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // No accessible name of its own: screen readers then read the panel's text.
        ui_.StatusBar1->addWidget(label);
        statusPanels_[panel] = label;
    }
    SetStatusPanelText(0, QCoreApplication::translate("StatusBar", "Ready"));
    // A passing message (a refused drop, for one) is drawn over the panels and hides them: the bar
    // itself then carries it, so that screen readers read the message and not the hidden "Ready".
    connect(ui_.StatusBar1, &QStatusBar::messageChanged, this,
            [this](const QString& message) { ui_.StatusBar1->setAccessibleName(message); });
}

void WindowMenus::SetStatusPanelText(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

QString WindowMenus::StatusPanelText(int panel) const { return statusPanels_[panel]->text(); }

}  // namespace app
