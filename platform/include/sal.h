// The source-code annotation language of the Windows headers. Annotations describe buffers
// and pointers to Microsoft's code analysis; they have no meaning to the compiler, so every
// one is defined empty, with or without its arguments.
#pragma once

// Function and parameter annotations.
#define _Use_decl_annotations_
#define _Check_return_
#define _Must_inspect_result_
#define _Success_(expression)
#define _Return_type_success_(expression)
#define _When_(condition, annotations)
#define _Always_(annotations)
#define _Pre_
#define _Post_
#define _Pre_satisfies_(expression)
#define _Post_satisfies_(expression)
#define _Pre_notnull_
#define _Pre_maybenull_
#define _Pre_valid_
#define _Pre_z_
#define _Post_valid_
#define _Post_invalid_
#define _Post_z_
#define _Post_notnull_
#define _Post_maybenull_
#define _Notnull_
#define _Maybenull_
#define _Null_terminated_
#define _NullNull_terminated_
#define _Reserved_
#define _Frees_ptr_
#define _Frees_ptr_opt_
#define _Printf_format_string_
#define _Analysis_assume_(expression)
#define _Analysis_mode_(mode)
#define _Acquires_lock_(lock)
#define _Releases_lock_(lock)
#define _Requires_lock_held_(lock)
#define _Guarded_by_(lock)
#define _In_range_(low, high)
#define _Out_range_(low, high)
#define _Ret_range_(low, high)
#define _Deref_in_range_(low, high)
#define _Deref_out_range_(low, high)

// Input parameters.
#define _In_
#define _In_opt_
#define _In_z_
#define _In_opt_z_
#define _In_reads_(size)
#define _In_reads_opt_(size)
#define _In_reads_bytes_(size)
#define _In_reads_bytes_opt_(size)
#define _In_reads_z_(size)
#define _In_reads_or_z_(size)
#define _In_reads_to_ptr_(pointer)
#define _In_NLS_string_(size)

// Output parameters.
#define _Out_
#define _Out_opt_
#define _Out_z_cap_(size)
#define _Out_writes_(size)
#define _Out_writes_opt_(size)
#define _Out_writes_z_(size)
#define _Out_writes_opt_z_(size)
#define _Out_writes_bytes_(size)
#define _Out_writes_bytes_opt_(size)
#define _Out_writes_to_(size, count)
#define _Out_writes_to_opt_(size, count)
#define _Out_writes_all_(size)
#define _Out_writes_all_opt_(size)
#define _Out_writes_bytes_to_(size, count)
#define _Out_writes_bytes_to_opt_(size, count)
#define _Out_writes_bytes_all_(size)
#define _Out_writes_bytes_all_opt_(size)

// In-out parameters.
#define _Inout_
#define _Inout_opt_
#define _Inout_z_
#define _Inout_opt_z_
#define _Inout_updates_(size)
#define _Inout_updates_opt_(size)
#define _Inout_updates_z_(size)
#define _Inout_updates_bytes_(size)
#define _Inout_updates_bytes_opt_(size)
#define _Inout_updates_to_(size, count)
#define _Inout_updates_all_(size)

// Pointers to pointers the function sets.
#define _Outptr_
#define _Outptr_opt_
#define _Outptr_result_maybenull_
#define _Outptr_opt_result_maybenull_
#define _Outptr_result_z_
#define _Outptr_opt_result_z_
#define _Outptr_result_nullonfailure_
#define _Outptr_opt_result_nullonfailure_
#define _Outptr_result_buffer_(size)
#define _Outptr_opt_result_buffer_(size)
#define _Outptr_result_bytebuffer_(size)
#define _Outptr_opt_result_bytebuffer_(size)
#define _Outptr_result_buffer_maybenull_(size)
#define _Outptr_result_bytebuffer_maybenull_(size)
#define _COM_Outptr_
#define _COM_Outptr_opt_
#define _COM_Outptr_result_maybenull_
#define _COM_Outptr_opt_result_maybenull_
#define _Deref_out_
#define _Deref_out_opt_
#define _Deref_out_z_
#define _Deref_pre_z_
#define _Deref_post_z_

// Return values.
#define _Ret_
#define _Ret_z_
#define _Ret_maybenull_
#define _Ret_notnull_
#define _Ret_valid_
#define _Ret_writes_(size)
#define _Ret_writes_bytes_(size)
#define _Ret_writes_maybenull_(size)
#define _Ret_writes_bytes_maybenull_(size)
#define _Result_nullonfailure_
#define _Result_zeroonfailure_

// Structure fields.
#define _Field_z_
#define _Field_range_(low, high)
#define _Field_size_(size)
#define _Field_size_opt_(size)
#define _Field_size_bytes_(size)
#define _Field_size_bytes_opt_(size)
#define _Field_size_part_(size, count)
#define _Field_size_full_(size)
#define _Struct_size_bytes_(size)
#define _Field_size_bytes_part_(size, count)
#define _Field_size_bytes_full_(size)
#define _Field_size_opt_part_(size, count)

// The older buffer forms (counts in elements or bytes, capacities before the call, counts after
// it), still written by much Direct3D code.
#define _Inexpressible_(expression)
#define _In_count_(size)
#define _In_opt_count_(size)
#define _In_bytecount_(size)
#define _In_opt_bytecount_(size)
#define _In_count_c_(size)
#define _In_bytecount_c_(size)
#define _In_z_count_(size)
#define _In_ecount_(size)
#define _In_bcount_(size)
#define _In_opt_ecount_(size)
#define _In_opt_bcount_(size)
#define _Out_cap_(size)
#define _Out_opt_cap_(size)
#define _Out_bytecap_(size)
#define _Out_opt_bytecap_(size)
#define _Out_cap_c_(size)
#define _Out_bytecap_c_(size)
#define _Out_z_bytecap_(size)
#define _Out_cap_post_count_(capacity, count)
#define _Out_bytecap_post_bytecount_(capacity, count)
#define _Out_z_cap_post_count_(capacity, count)
#define _Out_capcount_(size)
#define _Out_bytecapcount_(size)
#define _Out_ecount_(size)
#define _Out_bcount_(size)
#define _Out_opt_ecount_(size)
#define _Out_ecount_part_(size, count)
#define _Out_bcount_part_(size, count)
#define _Out_writes_bytes_to_ptr_(pointer)
#define _Out_writes_to_ptr_(pointer)
#define _Out_writes_z_bytes_(size)
#define _Inout_cap_(size)
#define _Inout_bytecap_(size)
#define _Inout_count_(size)
#define _Inout_bytecount_(size)
#define _Inout_ecount_(size)
#define _Inout_bcount_(size)
#define _Inout_z_cap_(size)
#define _Inout_updates_bytes_all_(size)
#define _Inout_updates_all_opt_(size)
#define _Deref_out_ecount_(size)
#define _Deref_out_bcount_(size)
#define _Deref_out_opt_z_
#define _Deref_inout_z_
#define _Deref_opt_out_
#define _Deref_opt_out_opt_
#define _Deref_post_opt_valid_
#define _Ret_opt_
#define _Ret_bytecap_(size)
#define _Ret_cap_(size)
#define _Ret_opt_bytecap_(size)
#define _Ret_maybenull_z_
#define _Ret_notnull_z_
#define _In_reads_bytes_opt_z_(size)
#define _In_reads_opt_z_(size)
#define _In_defensive_(annotation)
#define _Pre_writable_size_(size)
#define _Pre_writable_byte_size_(size)
#define _Pre_readable_size_(size)
#define _Pre_readable_byte_size_(size)
#define _Post_readable_size_(size)
#define _Post_readable_byte_size_(size)
#define _Post_writable_size_(size)
#define _Post_writable_byte_size_(size)
#define _Post_equal_to_(expression)
#define _Strict_type_match_
#define _Literal_
#define _Interlocked_operand_
#define _Points_to_data_
#define _Check_return_opt_
#define _Check_return_wat_
#define _CRT_SECURE_NO_WARNINGS_ANNOTATION_
#define _Pre_defensive_
#define _Post_defensive_
#define _Outref_
#define _Outref_result_maybenull_
#define _Outptr_result_buffer_all_(size)
#define _Outptr_result_bytebuffer_all_(size)
#define _Scanf_format_string_
#define _Scanf_s_format_string_
#define _Printf_format_string_params_(count)
#define _Param_(index)
#define _Old_(expression)
#define _Curr_
#define _Const_
#define _In_z_bytecount_(size)
#define _Out_z_cap_c_(size)
#define _Notref_
#define _Null_
