      * The work fields of the transaction monitor's queues: the length of
      * a TD queue record and the enqueue resource of a TS queue with its
      * destination part. The queue writers use them; no writer declares
      * them yet.
      *@ WORKING-STORAGE
       01  QYZWORK-TDQ-LENGTH PIC S9(4) COMP.
       01  QYZENQ-RESOURCE-NAME.
           05  FILLER PIC X(8).
           05  QYZENQ-QYZDEST PIC X(8).
