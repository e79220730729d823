#pragma once
// The answer to --check-install: where the running program looks for its encoder, its manual and
// its settings file. It reads them from the program's own state after start-up, so it shows what
// the program itself will use.

#include <ostream>

namespace app {

class TForm1;

// Writes the report; 0 when the encoder's files and the manual are all there, else 1.
int ReportInstallation(TForm1& form1, std::ostream& out);

}  // namespace app
