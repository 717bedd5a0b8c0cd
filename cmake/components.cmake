# Component registration written by the build.
#
# Every component type is declared once, in its own .cpp, with
# CREAK_COMPONENT (src/platform/core/component_declaration.h). For each
# folder below the build writes one registration function that calls every
# declaration in the folder's .cpp files:
#   platform/physics -> platform::RegisterPhysicsTypes (engine modules)
#   world            -> creak::RegisterWorldTypes      (game folders)
# The engine's RegisterModuleTypes and the game's RegisterGameTypes, written
# from the table (cmake/layers.cmake), call these functions. The
# function references every declaration, so a static library keeps them all.
# The file is rewritten (by cmake/component_registration.cmake) whenever a
# .cpp of the folder changes, and left alone when its text stays the same.
# Every folder of a library made from the table of layers (cmake/layers.cmake)
# gets its function, empty while it declares nothing; only src/platform and
# src/game, which assemble the others, declare no components.
set(CREAK_ASSEMBLY_FOLDERS platform game)

function(creak_component_registration target)
  foreach(dir ${ARGN})
    file(GLOB cpps CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(SORT cpps)
    if(dir IN_LIST CREAK_ASSEMBLY_FOLDERS)
      foreach(cpp ${cpps})
        file(STRINGS ${cpp} found REGEX "^CREAK_[A-Z_]*COMPONENT[A-Z_]*\\(")
        if(found)
          message(FATAL_ERROR "${cpp} declares a component, but src/${dir} only assembles "
                              "the folders below it: declare it in the folder of its class")
        endif()
      endforeach()
      continue()
    endif()
    get_filename_component(leaf ${dir} NAME)
    string(SUBSTRING ${leaf} 0 1 first)
    string(SUBSTRING ${leaf} 1 -1 rest)
    string(TOUPPER ${first} first)
    set(function "Register${first}${rest}Types")
    if(dir MATCHES "^platform/")
      set(namespace platform)
    else()
      set(namespace creak)
    endif()
    string(REPLACE "/" "_" flat ${dir})
    set(out ${CMAKE_BINARY_DIR}/components/${flat}_components.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFOLDER=${dir} -DNAMESPACE=${namespace}
              -DFUNCTION=${function} -DOUTPUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/component_registration.cmake
      DEPENDS ${cpps} ${CMAKE_SOURCE_DIR}/cmake/component_registration.cmake
      COMMENT "Component registration of src/${dir}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
