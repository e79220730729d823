#include "app/help_menu.h"

#include <QUrl>

#include "app/about_box.h"
#include "app/form1.h"
#include "app/path_text.h"
#include "app/web_addresses.h"

namespace app {

void HelpMenu::OpenHelpFile()
{
    // A missing manual is for the browser to report.
    form_.Actions().OpenLink(UrlOfPath(helpFile_));
}

void HelpMenu::VisitOurWebsite() { form_.Actions().OpenLink(QUrl(QString::fromUtf8(WebSiteAddress))); }

void HelpMenu::ShowAbout()
{
    if (auto* about = form_.findChild<TFormAbout*>(QString(), Qt::FindDirectChildrenOnly)) about->exec();
}

}  // namespace app
