# Warnings as errors for the project's own code. CI builds with REELVANE_STRICT_WARNINGS on, so a
# narrowing, sign or shadowing slip fails the build instead of waiting in a log nobody reads.
# The flags go on our targets one by one rather than into CMAKE_CXX_FLAGS: Qt, FFmpeg and
# GoogleTest headers arrive as system includes and stay out of it.
option(REELVANE_STRICT_WARNINGS
  "Build the project's own targets with -Wconversion -Wsign-conversion -Wshadow as errors" OFF)

# -Wall -Wextra come from the top-level options, for every build; -Werror makes them errors too.
set(REELVANE_STRICT_WARNING_FLAGS -Wconversion -Wsign-conversion -Wshadow -Werror)

function(reelvane_strict_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:${REELVANE_STRICT_WARNING_FLAGS}>)
endfunction()

# Every compiled target defined in `dir` and the folders below it. Walking the folders once at the
# end means a new test or tool is covered without anyone remembering to opt it in.
function(reelvane_strict_warnings_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      reelvane_strict_warnings(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    reelvane_strict_warnings_below(${subdir})
  endforeach()
endfunction()
