/*
 * Answers every sprite request with an empty string and loads nothing.
 */
#include "stage/box/collection_icon_provider.h"

std::string CollectionIconProvider::GetSprite(const std::string&, int) const { return {}; }

void CollectionIconProvider::LoadOmiyageIcon(const std::string&) {}
