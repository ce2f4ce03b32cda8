// KObjectBase: the root of every framework class.
#pragma once

class KObjectBase {
public:
    constexpr KObjectBase() = default;
    virtual ~KObjectBase();
};
