# Generates the source file ${built_in_roots} from the public roots of the ca-certificates package.
# The machine's merged bundle would not do: it may hold private roots.

file(GLOB certificates CONFIGURE_DEPENDS /usr/share/ca-certificates/mozilla/*.crt)
if(NOT certificates)
  message(FATAL_ERROR "No public root certificates to build in: install ca-certificates.")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${certificates})

set(pem "")
foreach(certificate IN LISTS certificates)
  file(READ "${certificate}" text)
  string(APPEND pem "${text}\n")
endforeach()

set(built_in_roots "${PROJECT_BINARY_DIR}/built_in_roots.cpp")
file(CONFIGURE OUTPUT "${built_in_roots}" @ONLY CONTENT [[
#include <string_view>

namespace pellan {
extern const std::string_view builtInRoots = R"(@pem@)";
}
]])
set_source_files_properties("${built_in_roots}" PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
