# Run as a script (cmake -DSOURCE_DIR=... -DSTAMP=... -P CheckLayers.cmake): fails when a source file
# of the engine or the application includes a header of a layer above its own.
#   engine:       Plinth/base < Plinth/display < Plinth/ui (with Plinth/html)
#   application:  shell < net < stream < data < ui < screens < app, all above the engine
#   platform:     APP/linux sits on top and may include anything below it.
#   screens:      the families of APP/source/screens stand in the levels of screen_levels, lowest
#                 first: a family includes its own files and the families of lower levels only, never
#                 a family of its own level or above (the composition root in app/ names them all).
# Includes name their folder ("data/GameCenter.h", "Plinth/base/cslock.h"); a relative climb ("../")
# is refused everywhere.
cmake_policy(VERSION 3.25)
set(engine_layers base display ui html)
set(engine_rank_base 0)
set(engine_rank_display 1)
set(engine_rank_ui 2)
set(engine_rank_html 2)
set(app_layers shell net stream data ui screens app)
set(app_rank_shell 0)
set(app_rank_net 1)
set(app_rank_stream 2)
set(app_rank_data 3)
set(app_rank_ui 4)
set(app_rank_screens 5)
set(app_rank_app 6)
# The screen families by level, lowest first; a new family is declared here before it builds.
#   dialogs     the dialog kit any screen may open
#   login …     the login and update screens, the watch-list group dialogs, the order dialogs, the
#               institutional rankings
#   chips       the chips tabs (institutional investors, main force, margin, day trades) and their chart
#   holders     the price-volume, shareholding and directors' holdings tabs
#   induction   the induction tabs and index pages, whose trigger rows and panels charts share
#   charts      the intraday tabs and the chart pieces the K-line tabs and the dashboard share
#   klinetab …  the other analysis tabs (brix: the Brix edition's induction tabs) and the main
#               frame's pages
#   stock       the stock page frame (the host of the analysis tabs) and its stock list
#   finance     the statements, valuation-band, calculator and daily report tabs (the last on news)
#   industry …  pages built on the stock page frame or on the pages below (convertible: the bond
#               list pages and the bond strategy page; strategy: the strategy and screening pages
#               with their group strip; kestrin: the KN edition's report, valuation-band and
#               diagnosis tabs; ai: edition 1's AI robot page and its KAMA tab)
#   overview    the screens the market overview opens (contribution, top stocks, futures, rise/fall)
#   watchchart  the watch-list chart view, built on the dashboard's group page
#   frame       the main frame with its own pages: no family includes it
set(screen_levels
  "dialogs"
  "login groups order rankings"
  "chips"
  "holders"
  "induction"
  "charts"
  "klinetab kline bigk market news browse report brix"
  "stock finance"
  "industry dashboard marketlists convertible strategy kestrin ai"
  "overview"
  "watchchart"
  "frame")
set(screen_rank 0)
foreach(level ${screen_levels})
  string(REPLACE " " ";" families "${level}")
  foreach(family ${families})
    set(screen_rank_${family} ${screen_rank})
  endforeach()
  math(EXPR screen_rank "${screen_rank} + 1")
endforeach()
# First path parts that name this project's folders; anything else is a system header.
set(ours Plinth APP source tests tools linux ${app_layers})

set(errors "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/Plinth/*.h ${SOURCE_DIR}/Plinth/*.cpp
  ${SOURCE_DIR}/APP/source/*.h ${SOURCE_DIR}/APP/source/*.cpp
  ${SOURCE_DIR}/APP/linux/*.h ${SOURCE_DIR}/APP/linux/*.cpp)
foreach(file ${files})
  string(REPLACE "/" ";" parts "${file}")
  list(GET parts 0 top)
  list(GET parts 1 second)
  if(top STREQUAL "Plinth")
    set(kind engine)
    set(rank ${engine_rank_${second}})
  elseif(second STREQUAL "source")
    list(GET parts 2 layer)
    set(kind app)
    set(rank ${app_rank_${layer}})
    set(family "")
    if(layer STREQUAL "screens")
      list(LENGTH parts file_depth)
      if(file_depth GREATER 4)
        list(GET parts 3 family)
      endif()
      if(NOT DEFINED screen_rank_${family})
        string(APPEND errors "${file}: is in no screen family of the levels in cmake/CheckLayers.cmake\n")
        continue()
      endif()
    endif()
  else()
    set(kind platform)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" target "${line}")
    if(target MATCHES "\\.\\./")
      string(APPEND errors "${file}: climbs out of its folder: ${target}\n")
      continue()
    endif()
    string(REPLACE "/" ";" tparts "${target}")
    list(LENGTH tparts depth)
    if(depth LESS 2)
      continue()
    endif()
    list(GET tparts 0 tfirst)
    list(GET tparts 1 tsecond)
    if(NOT tfirst IN_LIST ours)
      continue()
    endif()
    if(kind STREQUAL "platform")
      if(tfirst STREQUAL "APP" OR tfirst STREQUAL "source" OR tfirst STREQUAL "tests" OR tfirst STREQUAL "tools")
        string(APPEND errors "${file}: names a folder that is not a layer: ${target}\n")
      endif()
      continue()
    endif()
    if(tfirst STREQUAL "Plinth")
      if(kind STREQUAL "engine" AND engine_rank_${tsecond} GREATER rank)
        string(APPEND errors "${file}: engine layer '${second}' includes the layer above it: ${target}\n")
      endif()
    elseif(kind STREQUAL "app" AND tfirst IN_LIST app_layers)
      if(app_rank_${tfirst} GREATER rank)
        string(APPEND errors "${file}: layer '${layer}' includes the layer above it: ${target}\n")
      elseif(layer STREQUAL "screens" AND tfirst STREQUAL "screens" AND NOT tsecond STREQUAL family)
        if(depth LESS 3 OR NOT DEFINED screen_rank_${tsecond})
          string(APPEND errors "${file}: includes a screen of no declared family: ${target}\n")
        elseif(NOT screen_rank_${tsecond} LESS screen_rank_${family})
          string(APPEND errors "${file}: screen family '${family}' includes '${tsecond}', which is not below it: ${target}\n")
        endif()
      endif()
    else()
      string(APPEND errors "${file}: may not include ${target}\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message("${errors}")
  message(FATAL_ERROR "Layer check failed: each layer includes only the layers below it, each screen family only the families below it.")
endif()
file(TOUCH ${STAMP})
