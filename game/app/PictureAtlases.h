// The atlas pages the asset pack holds the game's pictures on, one per screen or kind of
// picture; their frames are found by the pictures' own names.
#pragma once

// Reads every page's frame list into the engine's frame cache; a second call reads them again.
void loadPictureAtlases();
