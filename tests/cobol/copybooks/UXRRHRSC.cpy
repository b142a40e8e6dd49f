      * Stand-in for the run-time copybook UXRRHRSC of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZRSC-CONTROL-TABLE.
           05  QYZRSC-CNT PIC S9(8) COMP.
           05  QYZRSC-NEXT-PTR USAGE POINTER.
           05  QYZRSC-ENTRY OCCURS 16.
             10  QYZRSC-APPL-ID PIC X(8).
             10  QYZRSC-APPL-NAME PIC X(8).
             10  QYZRSC-CALL-LINK-TYPE PIC X(1).
             10  QYZRSC-CALL-PARM-FORM PIC X(1).
             10  QYZRSC-FIRST-SCB-PTR USAGE POINTER.
             10  QYZRSC-STATUS PIC X(1).
               88  QYZRSC-OPEN VALUE "O".
               88  QYZRSC-CLOSED VALUE "C".
             10  QYZRSC-MSP-SW PIC X(1).
               88  QYZRSC-CALL-MSP VALUE "Y".
