#pragma once

#include "base/Owner.h"
#include "storage/Storage.h"

namespace ZkCommon::Storage {

// Any other value counts as Own.
enum class RegistryView : std::uint32_t {
    Own = 0,
    Bits32 = 1,
    Bits64 = 2,
};

// One open registry key. Outside the Try forms and the static helpers, an operation succeeds or throws:
// ERROR_BAD_ARGUMENTS for a null root or an empty path, ERROR_INVALID_HANDLE when the store is closed,
// ERROR_INVALID_DATA for a value of another type or size, otherwise the code that Windows gave.
class Registry : public Base {
public:
    ~Registry() override;

    // A successful open closes the key held before; a failed one leaves the store as it was. A store
    // opened for writing cannot read, and one opened for reading or enumerating cannot write.
    bool OpenForRead(HKEY root, Text path, RegistryView view);
    bool OpenForWrite(HKEY root, Text path, RegistryView view);
    bool OpenForEnumerate(HKEY root, Text path, RegistryView view);
    bool Create(HKEY root, Text path, RegistryView view);
    bool OpenForRead(const Key& key, Text subPath) override;
    bool OpenForWrite(const Key& key, Text subPath) override;
    bool OpenForEnumerate(const Key& key, Text subPath) override;
    bool Create(const Key& key, Text subPath) override;
    bool Close(bool flush) override;
    bool Flush() override { return CheckOpened(); }

    // Only a key without subkeys can be deleted. The store stays open.
    bool DeleteKey();
    bool DeleteSubKey(Text name);

    // The empty name is the key's unnamed value. A missing value throws: only the Try forms use the default.
    std::string ReadString(Text name, Text defaultText) override;
    DWORD ReadDword(Text name, DWORD defaultValue) override;
    std::uint64_t ReadQword(Text name, std::uint64_t defaultValue);
    // The array must be empty, and the value must not be.
    bool ReadBinary(Text name, ByteArray& data) override;

    std::string TryReadString(Text name, Text defaultText, DWORD* error) override;
    DWORD TryReadDword(Text name, DWORD defaultValue, DWORD* error) override;
    std::uint64_t TryReadQword(Text name, std::uint64_t defaultValue, DWORD* error);
    bool TryReadBinary(Text name, ByteArray& data, DWORD* error) override;

    bool WriteString(Text name, Text value) override;
    bool WriteDword(Text name, DWORD value) override;
    bool WriteQword(Text name, std::uint64_t value);
    bool WriteBinary(Text name, const ByteArray& data) override;
    bool DeleteValue(Text name);

    // A name of more than 254 characters throws ERROR_MORE_DATA; the names before it stay in the list.
    bool EnumKeys(NameList& names) override;
    bool EnumValues(NameList& names) override;

    bool CheckOpened() const;
    static bool CheckArguments(HKEY root, Text path);
    static DWORD ViewToAccessFlag(RegistryView view);

    // The store owns the handle while it is open. SetHandle and Reset forget it without closing it.
    HKEY GetRootKey() const { return m_root; }
    HKEY GetHandle() const { return m_handle.Get(); }
    std::string GetPath() const { return m_path; }
    void SetRootKey(HKEY root) { m_root = root; }
    void SetHandle(HKEY handle);
    void SetPath(Text path) { m_path = path; }
    void Reset();

    // One operation in one call; the writes create the key. A failure gives false or the default instead of
    // an exception; the optional `error` receives 0, the failure's code, or STG_E_UNKNOWN for a foreign
    // exception.
    static std::string ReadString(HKEY root, Text path, Text name, Text defaultText, RegistryView view,
                                  DWORD* error);
    static DWORD ReadDword(HKEY root, Text path, Text name, DWORD defaultValue, RegistryView view,
                           DWORD* error);
    static std::uint64_t ReadQword(HKEY root, Text path, Text name, std::uint64_t defaultValue,
                                   RegistryView view, DWORD* error);
    static bool ReadBinary(HKEY root, Text path, Text name, ByteArray& data, RegistryView view, DWORD* error);
    static bool WriteString(HKEY root, Text path, Text name, Text value, RegistryView view, DWORD* error);
    static bool WriteDword(HKEY root, Text path, Text name, DWORD value, RegistryView view, DWORD* error);
    static bool WriteQword(HKEY root, Text path, Text name, std::uint64_t value, RegistryView view,
                           DWORD* error);
    static bool WriteBinary(HKEY root, Text path, Text name, const ByteArray& data, RegistryView view,
                            DWORD* error);
    static bool DeleteValue(HKEY root, Text path, Text name, RegistryView view, DWORD* error);
    static bool DeleteKey(HKEY root, Text path, RegistryView view, DWORD* error);
    static bool EnumKeys(NameList& names, HKEY root, Text path, RegistryView view, DWORD* error);
    static bool EnumValues(NameList& names, HKEY root, Text path, RegistryView view, DWORD* error);

private:
    bool IsOpen() const { return m_root && m_handle && !m_path.empty(); }
    HKEY OpenedKey() const;
    bool Open(HKEY root, Text path, REGSAM access);
    bool Hold(HKEY root, Text path, UniqueKey key);

    HKEY m_root = nullptr;
    UniqueKey m_handle;
    std::string m_path;
};

} // namespace ZkCommon::Storage
