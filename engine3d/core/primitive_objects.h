// Objects of one generated mesh: spheres, boxes, quads and planes, grids, a triangle, a cylinder
// and a cone. Each answers false when the number is taken or the mesh cannot be filled.
#pragma once

bool objectMakeSphereEx(int number, float diameter, int rows, int columns);
bool objectMakeSphere(int number, float diameter);
bool objectMakeBox(int number, float width, float height, float depth);
bool objectMakeCube(int number, float size);
bool objectMakeBoxHalfExtents(int number, float hx, float hy, float hz);
bool objectMakeBoxAlt(int number, float width, float height, float depth);
bool objectMakeQuad(int number, float width, float height);
bool objectMakeSquarePlane(int number, float size);
bool objectMakePlane(int number, float width, float height);
bool objectMakePlaneFacing(int number, int facing, float width, float height);
bool objectMakeQuadXZ(int number, float width, float depth, bool coloured);
bool objectMakeQuadXY(int number, float width, float height);
bool objectMakeIntQuad(int number, float width, float height);
bool objectMakeCellPlane(int number, int rows, int columns, float width, float height);
bool objectMakePlaneGrid(int number, float width, float depth, int columns, int rows);
bool objectMakeLineGrid(int number, float size);
bool objectMakeTriangle(int number, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                        float z3);
bool objectMakeCylinder(int number, float size);
bool objectMakeCone(int number, float size);
