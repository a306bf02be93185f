# Warnings are always on. Treating them as errors is an option: the test command and CI turn it on
# (it is on by default), while a packager building with another compiler, whose warning heuristics
# differ, can turn it off without patching the build.
option(VUVIDUZO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)

function(vz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(VUVIDUZO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
