# The parts of the AppStream data that come from elsewhere, so that they cannot drift: a release
# for every entry of the package's change log, and the manual's pictures as the screenshots.

function(appstream_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# <release> elements, newest first as the change log has them: each entry's version, its date,
# and its bullet points as the description.
function(appstream_releases changelog out)
  file(READ ${changelog} text)
  # One entry ends at its maintainer line: the log is split there, as a list, its own semicolons
  # kept aside meanwhile.
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REGEX REPLACE "(\n -- [^\n]+)" "\\1;" entries "${text}")
  set(releases "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "\\(([^)]+)\\)[^\n]*\n(.*)\n -- [^\n]*>  ([^\n]+)")
      continue()
    endif()
    set(version ${CMAKE_MATCH_1})
    set(changes ${CMAKE_MATCH_2})
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_3}" +%F
      OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # Bullet points as paragraphs, their continuation lines joined.
    string(REGEX REPLACE "\n    +" " " changes "${changes}")
    string(REGEX MATCHALL "\\* [^\n]+" points "${changes}")
    set(paragraphs "")
    foreach(point IN LISTS points)
      string(SUBSTRING "${point}" 2 -1 point)
      string(STRIP "${point}" point)
      appstream_escape("${point}" point)
      string(APPEND paragraphs "\n        <p>${point}</p>")
    endforeach()
    string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">
      <description>${paragraphs}
      </description>
    </release>\n")
  endforeach()
  if(releases STREQUAL "")
    message(FATAL_ERROR "${changelog} holds no entry to make a release of")
  endif()
  string(STRIP "${releases}" releases)
  string(REPLACE "@semicolon@" ";" releases "${releases}")
  set(${out} "${releases}" PARENT_SCOPE)
endfunction()

# <screenshot> elements: every picture of the manual in its order, the first the default one, its
# alternative text the caption, at the address where the manual's pictures are published.
function(appstream_screenshots manual images_url out)
  file(READ ${manual} text)
  string(REGEX MATCHALL "<img src=\"images/[^\"]+\" alt=\"[^\"]+\"" pictures "${text}")
  set(shots "")
  set(kind " type=\"default\"")
  foreach(picture IN LISTS pictures)
    string(REGEX MATCH "src=\"images/([^\"]+)\" alt=\"([^\"]+)\"" found "${picture}")
    string(APPEND shots "    <screenshot${kind}>
      <caption>${CMAKE_MATCH_2}</caption>
      <image>${images_url}${CMAKE_MATCH_1}</image>
    </screenshot>\n")
    set(kind "")
  endforeach()
  if(shots STREQUAL "")
    message(FATAL_ERROR "${manual} shows no picture to make a screenshot of")
  endif()
  string(STRIP "${shots}" shots)
  set(${out} "${shots}" PARENT_SCOPE)
endfunction()
