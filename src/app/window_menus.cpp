#include "app/window_menus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/form1.h"
#include "app/jobs_menu.h"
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
    BuildJobCommands(form);
    BuildStatusBar();
}

void WindowMenus::BuildJobCommands(TForm1& form)
{
    jobs_ = new JobsMenu(form, *ui_.MainMenu1, ui_.Options1->menuAction());
    jobs_->Add("CheckAllItems1", QCoreApplication::translate("JobList", "Check All Items"),
               QKeySequence(Qt::CTRL | Qt::Key_A), &form, &TForm1::CheckAllItems1Click);
    jobs_->Add("UncheckAllItems1", QCoreApplication::translate("JobList", "Uncheck All Items"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), &form, &TForm1::UncheckAllItems1Click);
    jobs_->AddSeparator();
    jobs_->Add("DeleteSelectedItem1", QCoreApplication::translate("JobList", "Remove Selected Item"),
               QKeySequence(Qt::Key_Delete), &form, &TForm1::DeleteSelectedItem1Click);
    jobs_->Add("ClearAllItems1", QCoreApplication::translate("JobList", "Clear All Items"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &form, &TForm1::ClearAllItems1Click);
}

QMenu* WindowMenus::PopupListView1() const { return jobs_->Popup(); }

void WindowMenus::PopUpAt(const QPoint& at) { jobs_->Popup()->popup(ui_.ListView1->viewport()->mapToGlobal(at)); }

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
