#pragma once

// One level of an archived class chain: the name written in the class record and its version.
struct ArchiveClassLevel {
    const char *name;
    int version;
};

// A record class is archivable once this is specialised for it:
//
//     template <> struct ArchivedClass<Note> {
//         static constexpr ArchiveClassLevel chain[] = {{"Note", 3}, {"NSObject", 0}};
//         static void encode(ArchiveEncoder &coder, const Note &note);
//         static void decode(ArchiveDecoder &coder, Note &note);
//     };
//
// chain runs from the class itself to its root class. decode need not check every call: the decoder's
// error is sticky, every later call is a no-op, and the caller discards the record.
template <typename R>
struct ArchivedClass;
