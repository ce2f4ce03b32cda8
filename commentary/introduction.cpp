// The race introduction: distance, field, name, course, going, the favourite and the weather.
#include "commentary/commentary.h"

void cCommentary::introduceRace(int) {}
