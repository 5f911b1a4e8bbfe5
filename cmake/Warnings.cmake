option(BJ_STRICT_WARNINGS
       "Also warn on shadowing and narrowing conversions, and fail on any warning, in our own code"
       OFF)

# Our own targets only: Qt, GoogleTest and the other packages come in as imported targets,
# whose headers are system includes and stay quiet.
function(bj_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BJ_STRICT_WARNINGS)
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Werror)
  endif()
endfunction()
