// The in-place matrix product that code chaining transforms into one KMatrix uses.
#pragma once

#include "framework/core/KMathTools.h"

namespace KMatrixOps {

// matrix = matrix x other (row vectors: matrix's transform applies first); other may be matrix
// itself, which squares it.
void multiplyInPlace(KMatrix& matrix, const KMatrix& other);

}  // namespace KMatrixOps
