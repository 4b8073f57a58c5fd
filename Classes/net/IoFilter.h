#pragma once
// Transforms bytes on their way in from and out to a connection.
#include <string>

class IoFilter {
public:
    explicit IoFilter(std::string name) : m_name(std::move(name)) {}
    virtual ~IoFilter() = default;
    const std::string& name() const { return m_name; }
    // Each answers the address of the resulting bytes and updates length.
    virtual char* In(char* bytes, int& length) = 0;
    virtual char* Out(char* bytes, int& length) = 0;

private:
    std::string m_name;
};

// Passes everything through and logs the sizes.
class defFilter : public IoFilter {
public:
    static defFilter* create() { return new defFilter(); }
    char* In(char* bytes, int& length) override;
    char* Out(char* bytes, int& length) override;

private:
    defFilter() : IoFilter("defFilter") {}
};
