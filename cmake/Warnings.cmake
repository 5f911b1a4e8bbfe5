option(BJ_STRICT_WARNINGS
       "Also warn on shadowing and narrowing conversions, and fail on any warning, in our own code"
       OFF)

# Our own targets only: Qt, GoogleTest and the other packages come in as imported targets,
# whose headers are system includes and stay quiet.
function(bj_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BJ_STRICT_WARNINGS)
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Werror)
    # Clang's -Wconversion also flags signedness, which GCC's leaves to -Wsign-conversion: the
    # same checks in both (the fuzzing build is clang's).
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Wno-sign-conversion)
    endif()
  endif()
endfunction()
