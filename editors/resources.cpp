// The runtime resource catalogue.
#include "editors/resources.h"

cResources::cResources() {}
cResources::~cResources() {}
void cResources::fill() {}
void cResources::scanFolder(const char*, const char*, int, EntryList&) {}
void cResources::addEntry(const char*, const char*, int, EntryList&) {}
int cResources::countOfType(int) const { return 0; }
const char* cResources::entryPath(int, int) const { return ""; }
const char* cResources::entryDataPath(int, int) const { return ""; }
int cResources::propertyCount(int, int) const { return 0; }
const char* cResources::propertyKey(int, int, int) const { return ""; }
const char* cResources::propertyValue(int, int, int) const { return ""; }
int cResources::findEntry(const char*, int) const { return -1; }
int cResources::typeFromName(const char*) { return kResourceInvalid; }
const char* cResources::typeName(int) { return ""; }
