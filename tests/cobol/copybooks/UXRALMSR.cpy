      * Stand-in for the run-time copybook UXRALMSR of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZMSR-REQUEST-BLOCK.
           05  FILLER PIC X.
             88  QYZMSR-CLOSE-ALL-PRT-MAPS VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-CLOSE-MAP VALUE "Y".
           05  QYZMSR-DEST-NAME PIC X(64).
           05  QYZMSR-DEST-PCB USAGE POINTER.
           05  QYZMSR-DEST-PCB-NUM PIC S9(8) COMP.
           05  QYZMSR-EXT-DATA-PTR USAGE POINTER.
           05  QYZMSR-FUNCTION-ID PIC X(64).
           05  FILLER PIC X.
             88  QYZMSR-FORMAT-PRINT VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-IDENTIFY-MSP VALUE "Y".
           05  QYZMSR-QYZDESTP-NAME PIC X(64).
           05  QYZMSR-RTS-CB-PTR USAGE POINTER.
           05  FILLER PIC X.
             88  QYZMSR-RTS-TYPE-EXT VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-RTS-TYPE-TXMR VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-SET VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-SET-CLEAR VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-SET-EMPTY VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-SET-PAGE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-TERMINATE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-DYNAMIC-SEQ VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-LSQF-FILE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-MSG-QUEUE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-SEQ-FILE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-SPQ-SPOOL VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-USE-TD-QUEUE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-NKAU-RELEASE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-ALL-RELEASE VALUE "Y".
           05  FILLER PIC X.
             88  QYZMSR-NO-SET-PAGE VALUE "N".
           05  FILLER PIC X.
             88  QYZMSR-REBUILD-BUFFER VALUE "Y".
