# Each target sees only its own folder and the folders of what it links: the folder is linked
# into an include root of its own (build/include/<folder>/<folder>), so `#include "game/Hand.h"`
# from engine/ does not compile, because bj_engine does not link bj_game.
function(bj_include_root target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
