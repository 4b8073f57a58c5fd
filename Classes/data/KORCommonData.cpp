/*
 * Empty defaults, so a record need override just what it uses.
 */
#include "data/KORCommonData.h"

void KORCommonData::selectItem(const tinyxml2::XMLAttribute*) {}

void KORCommonData::getTestInfo() {}
