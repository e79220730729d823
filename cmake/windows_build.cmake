# What the Windows build does differently from the Linux one, in one place.

# Windows 10 and later: the known-folder and process-attribute calls of src/platform.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# Stack guards as on Linux; MinGW keeps their runtime in libssp.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong)

# Every program of ours, the test programs too, gets the manifest that makes UTF-8 its code page:
# the C and C++ runtimes' narrow names (std::filesystem's among them) are then UTF-8 as inside.
function(reelvane_windows_programs_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/utf8.rc)
      # windres looks for the manifest beside the resource script through the include path.
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    reelvane_windows_programs_below(${subdir})
  endforeach()
endfunction()
