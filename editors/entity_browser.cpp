// The entity browser of the entities mode.
#include "editors/entity_browser.h"

#include "framework/text/KTrueText.h"

EntityBrowser::EntityBrowser() {}
EntityBrowser::~EntityBrowser() {}
void EntityBrowser::setRect(int, int, int, int) {}
void EntityBrowser::setRowSize(int, int) {}
void EntityBrowser::addCategory(const char*, const K3D::cFileList&) {}
void EntityBrowser::fillCategory(const char*, const K3D::cFileList&) {}
void EntityBrowser::update() {}
void EntityBrowser::draw() {}
const char* EntityBrowser::selectedCategoryName() const { return nullptr; }
bool EntityBrowser::hasSelection() const { return false; }
const char* EntityBrowser::selectedModelPath() const { return nullptr; }
const char* EntityBrowser::selectedDataPath() const { return nullptr; }
