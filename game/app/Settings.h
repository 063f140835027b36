// Writes to the settings store as the game makes them: every value is flushed as soon as it is
// set, so a run that ends at any moment has kept it.
#pragma once

void saveBoolSetting(const char* key, bool value);
void saveIntSetting(const char* key, int value);
void saveFloatSetting(const char* key, float value);

// A rating prompt declined or postponed in an earlier run may be offered again: "isReviewCancle"
// 2 becomes 0; 0 and 1 are kept.
void allowPostponedReview();
