# Writes the registration function of one component folder (see
# cmake/components.cmake). Run as
#   cmake -DSOURCE_DIR=... -DFOLDER=world -DNAMESPACE=creak
#         -DFUNCTION=RegisterWorldTypes -DOUTPUT=... -P component_registration.cmake
#
# A declaration is a line starting with CREAK_COMPONENT(Type),
# CREAK_COMPONENT(Type, Base), CREAK_COMPONENT_NAMED(Type, "Name") or
# CREAK_ABSTRACT_COMPONENT(Type). Declarations are called in file-name
# order, then line order, except that a base declared in the same folder
# comes before every type that inherits it.

cmake_minimum_required(VERSION 3.22)

file(GLOB cpps RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/${FOLDER}/*.cpp)
list(SORT cpps)

set(types)
foreach(cpp ${cpps})
  file(STRINGS ${SOURCE_DIR}/${cpp} lines REGEX "^CREAK_[A-Z_]*COMPONENT[A-Z_]*\\(")
  foreach(line ${lines})
    if(NOT line MATCHES "^(CREAK_COMPONENT|CREAK_COMPONENT_NAMED|CREAK_ABSTRACT_COMPONENT)\\( *([A-Za-z_][A-Za-z0-9_]*) *(, *([^) ]*))? *\\)")
      message(FATAL_ERROR "${cpp}: not a component declaration: ${line}")
    endif()
    set(type ${CMAKE_MATCH_2})
    if(type IN_LIST types)
      message(FATAL_ERROR "${cpp}: ${type} is declared twice in src/${FOLDER}")
    endif()
    list(APPEND types ${type})
    set(source_${type} ${cpp})
    set(base_${type})
    if(CMAKE_MATCH_1 STREQUAL "CREAK_COMPONENT" AND CMAKE_MATCH_4)
      set(base_${type} ${CMAKE_MATCH_4})
    endif()
  endforeach()
endforeach()

# Bases first: each pass takes every type whose base is placed already (or
# is declared in another folder, whose registration runs earlier).
set(ordered)
set(pending ${types})
while(pending)
  set(placed FALSE)
  set(still)
  foreach(type ${pending})
    set(base ${base_${type}})
    if(NOT base OR base IN_LIST ordered OR NOT base IN_LIST types)
      list(APPEND ordered ${type})
      set(placed TRUE)
    else()
      list(APPEND still ${type})
    endif()
  endforeach()
  if(NOT placed)
    message(FATAL_ERROR "src/${FOLDER}: these components inherit each other in a circle: ${still}")
  endif()
  set(pending ${still})
endwhile()

set(text "// Written by the build from the CREAK_COMPONENT declarations in src/${FOLDER}\n")
string(APPEND text "// (cmake/components.cmake). Not kept by hand: change the declarations.\n\n")
string(APPEND text "namespace platform {\nclass TypeRegistry;\n}\n\nnamespace ${NAMESPACE} {\n\n")
foreach(type ${ordered})
  string(APPEND text "void CreakRegisterComponent_${type}(::platform::TypeRegistry& registry, const char* source);\n")
endforeach()
string(APPEND text "\nvoid ${FUNCTION}(::platform::TypeRegistry& registry) {\n")
if(NOT ordered)
  string(APPEND text "  (void)registry;  // no components in this folder yet\n")
endif()
foreach(type ${ordered})
  string(APPEND text "  CreakRegisterComponent_${type}(registry, \"${source_${type}}\");\n")
endforeach()
string(APPEND text "}\n\n}  // namespace ${NAMESPACE}\n")

file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
