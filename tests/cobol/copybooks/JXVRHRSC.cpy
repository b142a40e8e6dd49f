      * Stand-in for the midrange run-time copybook JXVRHRSC, for the
      * syntax check of generated programs: there the resource control
      * table is a chain of single entries, each naming the next one,
      * which the programs walk without a subscript.
       01  QYZRSC-CONTROL-TABLE.
           05  QYZRSC-NEXT-PTR USAGE POINTER.
           05  QYZRSC-APPL-NAME PIC X(10).
           05  QYZRSC-STATUS PIC X(1).
             88  QYZRSC-OPEN VALUE "O".
             88  QYZRSC-CLOSED VALUE "C".
           05  QYZRSC-MSP-SW PIC X(1).
             88  QYZRSC-CALL-MSP VALUE "Y".
