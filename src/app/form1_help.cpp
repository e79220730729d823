// The Help menu: the manual beside the program and the maker's web site.
#include <QUrl>

#include "app/form1.h"
#include "app/path_text.h"
#include "app/web_addresses.h"

namespace app {

void TForm1::OpenHelpFile1Click()
{
    // A missing manual is for the browser to report.
    actions_->OpenLink(UrlOfPath(helpFile_));
}

void TForm1::VisitOurWebsite1Click() { actions_->OpenLink(QUrl(QString::fromUtf8(WebSiteAddress))); }

}  // namespace app
