/* Linkage and visibility of the SDK's flat C interface. */
#ifndef TAVISK_EXPORT_H
#define TAVISK_EXPORT_H

#if defined(__GNUC__)
#define TAVISK_API __attribute__((visibility("default")))
#else
#define TAVISK_API
#endif

#ifdef __cplusplus
#define TAVISK_BEGIN_DECLS extern "C" {
#define TAVISK_END_DECLS }
#else
#define TAVISK_BEGIN_DECLS
#define TAVISK_END_DECLS
#endif

#endif
