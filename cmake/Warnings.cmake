function(vz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wnon-virtual-dtor
    -Woverloaded-virtual -Wimplicit-fallthrough)
endfunction()
