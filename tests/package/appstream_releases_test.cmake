# cmake -P: a change log of two entries gives two releases, newest first, each with its own date
# and bullet points; text that XML or a CMake list would misread passes whole.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/appstream.cmake)

set(log ${CMAKE_CURRENT_BINARY_DIR}/appstream-test-changelog)  # the test's working folder
file(WRITE ${log} "reelvane (2.1) unstable; urgency=medium

  * Presets & a Jobs menu; the <Preview> window.
  * A point that goes on
    over two lines.

 -- Tovanti <support@tovanti.com>  Mon, 04 Jan 2027 10:00:00 +0000

reelvane (2.0) unstable; urgency=medium

  * First release.

 -- Tovanti <support@tovanti.com>  Wed, 16 Dec 2026 00:00:00 +0000
")
appstream_releases(${log} releases)
file(REMOVE ${log})

set(expected [=[<release version="2.1" date="2027-01-04">
      <description>
        <p>Presets &amp; a Jobs menu; the &lt;Preview&gt; window.</p>
        <p>A point that goes on over two lines.</p>
      </description>
    </release>
    <release version="2.0" date="2026-12-16">
      <description>
        <p>First release.</p>
      </description>
    </release>]=])
if(NOT releases STREQUAL expected)
  message(FATAL_ERROR "releases:\n${releases}\nexpected:\n${expected}")
endif()
