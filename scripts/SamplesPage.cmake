# Writes the sample gallery page from the sample sources, so that the page shows each
# sample's own description: cmake -DSOURCES=<scenarios folder> -DOUTPUT=<samples.md> -P SamplesPage.cmake
# The pictures beside it (samples/<source name>.png) come from scripts/screenshots.sh.
file(GLOB sources ${SOURCES}/*.json)
list(SORT sources)
set(page "# Sample scenarios\n\n")
string(APPEND page "The launcher fills an empty scenarios folder with these samples. Each picture is taken on a\n"
                   "1920 x 1080 screen by the scripted trainee of the `samples_e2e` test while it follows the\n"
                   "description: where the description promises feedback, at the moment it shows. The text\n"
                   "under it is the whole description the launcher shows. The sources are in `scenarios/`.\n"
                   "`./scripts/screenshots.sh samples` takes the pictures again and rewrites this page.\n")
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME_WE)
  file(READ ${source} text)
  string(JSON category GET "${text}" category)
  string(JSON title GET "${text}" title)
  string(JSON kind TYPE "${text}" description)
  string(APPEND page "\n## ${category} - ${title}\n\n![${title}](samples/${name}.png)\n\n")
  if(kind STREQUAL "STRING")
    # The whole description, a paragraph a line, as the launcher shows it.
    string(JSON description GET "${text}" description)
    string(REPLACE "\n" "\n\n" description "${description}")
    string(APPEND page "${description}\n\n")
  endif()
  string(APPEND page "Source: [`scenarios/${name}.json`](../scenarios/${name}.json)\n")
endforeach()
file(WRITE ${OUTPUT} "${page}")
