// Development tools of the world database that no flow of the program starts: raw name lists
// turned into name files, the world's racecourses written back as tag files, and the model
// texts packed into their containers. Output goes under the per-user folder.
#pragma once

#include <string>

// Every "rawdata/*.txt" of the per-user folder through convertRawFile.
void convertRawData();
// Writes "rawdata/out/<name>": per raw line, the run of letters, apostrophes and blanks that
// starts at its first letter or apostrophe.
bool convertRawFile(const std::string& path, const std::string& name);
// Writes "util_out/<region folder>/racecourses.db" in the racecourse tag format.
bool exportRacecourses(int region);
// Writes the region's feature races in the feature-race tag format to
// "util_out/<region folder>/featureRaces_flat.db" (and "_jumps.db" from the first jumps race).
bool exportFeatureRaces(int region);
// Stores "db/menu_<n>.db" of the program folder into "util_out/menu_<n>.db", regions 1 to 4.
void packModelTexts();
