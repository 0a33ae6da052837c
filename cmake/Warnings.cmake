# One warning set for every target of ours.
add_library(tileleap_warnings INTERFACE)
target_compile_options(tileleap_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(TILELEAP_WERROR)
  target_compile_options(tileleap_warnings INTERFACE -Werror)
endif()
