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

# GCC 12 at -O3 reports -Wrestrict, -Wstringop-overflow and -Warray-bounds inside libstdc++'s own
# string code for `"text" + std::string` (GCC bugs 105329 and 105651), and -Wmaybe-uninitialized
# inside tables of aggregates that hold strings. The tests and benchmarks build such strings and
# tables freely, so there these four are off; the program's own libraries keep them.
function(vz_relax_test_warnings)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds
      -Wno-maybe-uninitialized)
  endif()
endfunction()
