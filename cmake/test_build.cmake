# Precompiled headers for the test programs. Most test files are short, so reading GoogleTest's or
# Qt's headers again for each of them was a large share of the build: each kind of test program
# reads them from one precompiled copy instead. The lists name only what the tests use; each file
# still includes what it needs, and static analysis reads the files without the precompiled copy.

set(REELVANE_GTEST_HEADERS
  <gtest/gtest.h>
  <algorithm> <chrono> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <thread> <vector>)

set(REELVANE_QT_TEST_HEADERS
  <QTest> <QSignalSpy>
  <QAbstractButton> <QAccessible> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDir> <QFile>
  <QFileDialog> <QGroupBox> <QHeaderView> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox>
  <QPlainTextEdit> <QProcess> <QProgressBar> <QPushButton> <QSlider> <QSpinBox> <QStatusBar>
  <QTableWidget> <QTemporaryDir> <QThread> <QTimer> <QToolButton> <QWidget>
  <deque> <filesystem> <functional> <memory> <optional> <string> <vector>)

# One object library per kind holds the precompiled copy; it takes the same flags as the programs
# that reuse it (GCC refuses a copy built with other code generation flags).
function(reelvane_test_header_host name)
  cmake_parse_arguments(arg "" "" "HEADERS;LIBRARIES" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled headers of ${name}.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

# Every GoogleTest program defined in `dir` and the folders below it reuses the GoogleTest copy. (The
# Qt Test programs reuse a copy of their own folder's: Qt Test defines the folder's name for them.)
function(reelvane_share_gtest_headers_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest_main" IN_LIST libraries OR "GTest::gtest" IN_LIST libraries)
      target_precompile_headers(${target} REUSE_FROM reelvane_gtest_headers)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    reelvane_share_gtest_headers_below(${subdir})
  endforeach()
endfunction()
