# One place for warnings and sanitizers, shared by every target of ours.
function(zolt_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS
                             ZOLT_VERSION="${PROJECT_VERSION}")
  if(ZOLT_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(ZOLT_SANITIZE)
    # float-cast-overflow is not part of "undefined", yet a typed or read value converted to an
    # int it does not fit is exactly the kind of fault the sanitized run is there to catch.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()
