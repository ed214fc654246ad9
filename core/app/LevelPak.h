#ifndef ZARN_CORE_APP_LEVELPAK_H
#define ZARN_CORE_APP_LEVELPAK_H

// The level pak: the list of the level files the game plays, in order.

#include <cstdio>
#include <string>
#include <vector>

// Empties the list, then fills it with at most three names from "data/levels/<pakName>".
void readLevelPak(const std::string& pakName, std::vector<std::string>& levelNames,
                  std::FILE* out = stdout);

void clearLevelNames(std::vector<std::string>& levelNames);

#endif
