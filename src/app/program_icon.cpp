#include "app/program_icon.h"

#include <QDirIterator>

namespace app {

QIcon ProgramIcon()
{
    // The build puts each size in a folder of its own: :/icons/16x16/reelvane.png and so on.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("reelvane.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) icon.addFile(sizes.next());
    return icon;
}

}  // namespace app
