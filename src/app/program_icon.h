#pragma once
// The program's own icon, in every size the build renders from its drawing.

#include <QIcon>

namespace app {

QIcon ProgramIcon();

}  // namespace app
