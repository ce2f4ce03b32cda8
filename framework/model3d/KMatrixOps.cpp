// The in-place matrix product.
#include "framework/model3d/KMatrixOps.h"

namespace KMatrixOps {

void multiplyInPlace(KMatrix& matrix, const KMatrix& other) {
    // The product goes through a temporary, so other may alias matrix.
    KMatrix product = KMatrix::multiply(matrix, other);
    matrix = product;
}

}  // namespace KMatrixOps
